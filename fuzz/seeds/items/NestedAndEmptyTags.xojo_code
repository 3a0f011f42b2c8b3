#tag Class
Class Odd
#tag
#tag ,
	#tag   Note , Name = ]
		#tag Note
		#tag EndNote
	#tag EndNote
	#tag Event , Description = 41
		Sub Opening()
	#tag EndEvents
	#tag EndEvent
#TAG ENDCLASS
